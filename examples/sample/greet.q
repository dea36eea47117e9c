function greet(name)
% Prints through the host's print handler.
fprintf('Hello, %s, from the sample component.\n', name);
