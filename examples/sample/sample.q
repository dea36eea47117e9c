function sample
% The component's main function: says what it offers.
disp('sample component: sumdiff(a, b), greet(name), fail(code)');
