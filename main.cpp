#include <SDL.h>

#include <cstdio>

#include "runtime/Error.h"

// Until the game exists: an empty window that says so.
int main() {
    return runtime::runMain([] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) runtime::fatal(SDL_GetError());
        SDL_Window* window = SDL_CreateWindow("Tarvik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 800, 0);
        if (!window) runtime::fatal(SDL_GetError());
        std::puts("Tarvik: the game is not built yet; this window stays empty. Close it to quit.");
        for (SDL_Event e;;) {
            if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) break;
        }
        SDL_DestroyWindow(window);
        SDL_Quit();
    });
}
