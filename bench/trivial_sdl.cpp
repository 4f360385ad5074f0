// The yardstick of the desktop figures: a bare SDL2 program that opens a 540 x 960 window with
// the software renderer, draws one frame, then waits for events (or quits after LR_TRIVIAL_SECONDS).
#include <SDL.h>

#include <cstdlib>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("trivial", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const char* limit = std::getenv("LR_TRIVIAL_SECONDS");
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(limit ? std::atoi(limit) * 1000 : 0);
    bool quit = false;
    while (!quit && (!limit || SDL_GetTicks() < end)) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 250) && e.type == SDL_QUIT) quit = true;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
