if (exist('startup','file') == 2) ||...
   (exist('startup','file') == 6)
  startup
end
