// The game's program: a window by default, or a headless player (see --help).

#include <cstdio>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "eureka: %s\n", error.c_str());
        return 2;
    }
    return app::Program(std::move(options)).Run();
}
