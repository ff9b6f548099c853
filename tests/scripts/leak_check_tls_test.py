#!/usr/bin/env python3
"""The leak check with the options scripts/test gives it survives a dynamic TLS
block at 16 bytes into a page, and still reports a leak.

Older sanitizer runtimes take such a block for glibc's pre-2.25 layout, read a
wild range from the two words before it, and the check's tracer dies at exit
("Tracer caught signal 11") after every test has passed. A small program puts
a library's thread-local value there on purpose: without the option the
runtime must crash (else it has no such guess and the case is skipped), with
scripts/test's options it must report the one block the program drops.

Usage: leak_check_tls_test.py COMPILER (the sanitizer build's C++ compiler)."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMPILER = "clang++"

LIBRARY = """
thread_local int value;
extern "C" int* ValueOfThisThread() { return &value; }
"""

# Blocks of the size glibc asks for the value's TLS block are made until a
# forked copy of the process sees the block land at 16 bytes into a page;
# the process then makes as many itself. They stay reachable; one more block
# is dropped, for the check to find.
PROGRAM = r"""
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMostBlocks = 1024;
void* g_blocks[kMostBlocks];
void* volatile g_dropped;

unsigned PageOffsetOfValue(const char* library, int blocks) {
  for (int i = 0; i < blocks; ++i)
    g_blocks[i] = std::malloc(sizeof(int));
  void* handle = dlopen(library, RTLD_NOW);
  if (handle == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::_Exit(2);
  }
  auto valueOf = reinterpret_cast<int* (*)()>(dlsym(handle, "ValueOfThisThread"));
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(valueOf()) % 4096);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  for (int blocks = 0; blocks < kMostBlocks; ++blocks) {
    int answer[2];
    if (pipe(answer) != 0)
      return 2;
    const pid_t child = fork();
    if (child == 0) {
      const unsigned offset = PageOffsetOfValue(argv[1], blocks);
      _exit(write(answer[1], &offset, sizeof offset) == sizeof offset ? 0 : 2);
    }
    unsigned offset = 0;
    const bool read_back = read(answer[0], &offset, sizeof offset) == sizeof offset;
    close(answer[0]);
    close(answer[1]);
    waitpid(child, nullptr, 0);
    if (read_back && offset == 16) {
      std::printf("value at %u bytes into its page\n", PageOffsetOfValue(argv[1], blocks));
      std::fflush(stdout);
      g_dropped = std::malloc(24);
      g_dropped = nullptr;
      return 0;
    }
  }
  std::puts("no block landed at 16 bytes into a page");
  return 3;
}
"""


def suite_leak_options():
    """LSAN_OPTIONS as scripts/test sets it when the caller sets none."""
    script = os.path.join(ROOT, "scripts", "test")
    with open(script, encoding="utf-8") as text:
        lines = [line for line in text if line.startswith("export LSAN_OPTIONS=")]
    env = {key: value for key, value in os.environ.items() if key != "LSAN_OPTIONS"}
    return subprocess.run(["bash", "-c", 'root="$1"; ' + lines[0] + 'printf %s "$LSAN_OPTIONS"', "bash", ROOT],
                          env=env, check=True, capture_output=True, text=True).stdout


class LeakCheckAtADynamicTlsBlock(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        work = cls.folder.name
        for name, text in (("library.cpp", LIBRARY), ("program.cpp", PROGRAM)):
            with open(os.path.join(work, name), "w", encoding="utf-8") as out:
                out.write(text)
        cls.library = os.path.join(work, "libthreadvalue.so")
        cls.program = os.path.join(work, "program")
        subprocess.run([COMPILER, "-shared", "-fPIC", "-o", cls.library, os.path.join(work, "library.cpp")],
                       check=True)
        subprocess.run([COMPILER, "-fsanitize=address", "-g", "-o", cls.program, os.path.join(work, "program.cpp"),
                        "-ldl"], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_program(self, leak_options):
        env = dict(os.environ, LSAN_OPTIONS=leak_options,
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=0")
        run = subprocess.run([self.program, self.library], env=env, capture_output=True, text=True)
        if run.returncode == 3:
            self.skipTest("this allocator put no TLS block 16 bytes into a page")
        self.assertIn("value at 16 bytes into its page", run.stdout, run.stdout + run.stderr)
        return run

    def test_the_suites_options_keep_the_check_alive_and_seeing(self):
        bare = self.run_program("")
        if "Tracer caught signal" not in bare.stderr:
            self.skipTest("this sanitizer runtime does not guess glibc's old TLS layout")
        self.assertNotEqual(bare.returncode, 0)

        suite = self.run_program(suite_leak_options())
        self.assertNotIn("Tracer caught signal", suite.stderr)
        self.assertIn("ERROR: LeakSanitizer: detected memory leaks", suite.stderr)
        self.assertIn("24 byte(s) leaked in 1 allocation(s)", suite.stderr)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        COMPILER = sys.argv.pop(1)
    unittest.main()
