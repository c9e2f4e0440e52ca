# Copies the asset folder beside the binary; before any asset exists there is
# nothing to copy, and that is not an error.
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
