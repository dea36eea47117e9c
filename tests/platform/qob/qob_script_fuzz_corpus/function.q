function [s, p] = sumprod(a, b)
% both at once
s = a + b;
p = a * b;
end
