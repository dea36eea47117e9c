function fail(code)
% Raises an error that reaches the host as the instance's last error.
error('sample:failed', 'The sample component failed on purpose (code %d).', code);
