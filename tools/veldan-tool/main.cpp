// veldan-tool: authors installations and packages and reads results. Commands are added as the
// library grows; each parses its arguments, calls the library and maps errors to exit codes.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: veldan-tool COMMAND [ARGS...]\n\nNo commands are available yet.");
        return argc < 2 ? 2 : 0;
    }
    std::fprintf(stderr, "veldan-tool: unknown command '%s' (see --help)\n", argv[1]);
    return 2;
}
