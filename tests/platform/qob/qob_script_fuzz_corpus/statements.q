x = [1 -2; 3, 4]';
for i = 1:2:10
  while x(end) < 3 && ~isempty(x)
    x = [x, i];
  end
end
c = {1, 'a''b'};
s.f
