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
#ifdef __EMSCRIPTEN__
    // In the browser Run starts the frames and returns; the page calls them afterwards, so the
    // program lives on after main.
    static app::Program* program = new app::Program(std::move(options));
    return program->Run();
#else
    return app::Program(std::move(options)).Run();
#endif
}
