function [s, d] = sumdiff(a, b)
% The sum and the difference of two numbers (or arrays of one size).
s = a + b;
d = a - b;
