# KNOPFWERK_SANITIZE: the program and every test built with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer. Undefined behaviour stops the process, so that a test
# fails on it instead of printing a line nobody reads. The flags go onto knopfwerk_core, whose
# users (the program, the test support and every test) take them over; programs that do not link
# it (a benchmark's static helper, say) stay as they are.
if(KNOPFWERK_SANITIZE)
  function(knopfwerk_sanitize_core)
    # Without the check of virtual calls: it reads the object through a pipe of its own, which
    # cannot be made while every descriptor is in use (as the fault tests make it), and then
    # takes every call for one on a bad object. Our only virtual calls are the errors' what().
    set(flags -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
              -fno-omit-frame-pointer)
    target_compile_options(knopfwerk_core PUBLIC ${flags})
    target_link_options(knopfwerk_core PUBLIC ${flags})
  endfunction()
  # knopfwerk_core is made in src/, after this file is read.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL knopfwerk_sanitize_core)
endif()
