# Warnings for our own targets only; dependencies come in as system headers.
function(vq_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat=2)
endfunction()

# Collects the C++ sources below a folder; new files are picked up at the next build.
function(vq_collect_sources out_var)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
