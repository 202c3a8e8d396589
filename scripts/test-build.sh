# Sourced by scripts/test and scripts/gallery: configures the sanitizer build
# they share in $root/build/test (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer, with the test suites).
#
# It is compiled with clang, which builds this code base in about half the
# time g++ takes: on a two-core machine that is most of a test run. The
# application's own build (scripts/run) stays with g++, and scripts/test
# first has g++ read what changed (scripts/check-warnings): both compilers
# build every source without warnings, and warnings stop this build. Line
# tables are all the sanitizers' reports need, and far cheaper to build than
# full debug information.
configure_test_build() {
  cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEELBOX_SANITIZE=ON \
    -DKEELBOX_TESTS=ON -DKEELBOX_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
}
