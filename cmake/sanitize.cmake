# KNOPFWERK_SANITIZE: the program and every test built with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer. Undefined behaviour stops the process, so that a test
# fails on it instead of printing a line nobody reads. The flags go onto knopfwerk_core, whose
# users (the program, the test support and every test) take them over; programs that do not link
# it (a benchmark's static helper, say) stay as they are.
if(KNOPFWERK_SANITIZE)
  function(knopfwerk_sanitize_core)
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
              -fno-omit-frame-pointer)
    target_compile_options(knopfwerk_core PUBLIC ${flags})
    target_link_options(knopfwerk_core PUBLIC ${flags})
  endfunction()
  # knopfwerk_core is made in src/, after this file is read.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL knopfwerk_sanitize_core)
endif()
