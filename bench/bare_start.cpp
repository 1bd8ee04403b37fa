// The floor the game's start-up is measured against: a bare SDL program that opens the same
// font, draws one line of text into one frame on the software renderer, headless, and exits.

#include <SDL.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          640, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFont(argv[1], 24);
    int status = 1;
    if (renderer && font) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tap to start", SDL_Color{0, 0, 0, 255});
        SDL_Texture* tex = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        if (tex) {
            SDL_Rect at{40, 40, text->w, text->h};
            SDL_RenderCopy(renderer, tex, nullptr, &at);
            status = 0;
            SDL_DestroyTexture(tex);
        }
        SDL_RenderPresent(renderer);
        SDL_FreeSurface(text);
    }
    if (font) TTF_CloseFont(font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
