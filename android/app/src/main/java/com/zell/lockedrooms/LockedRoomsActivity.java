package com.zell.lockedrooms;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, loading SDL2 and its libraries and then the game's libmain.so,
 * whose SDL_main runs the game on SDL's game thread.
 */
public class LockedRoomsActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }

    @Override
    protected String getMainFunction() {
        return "SDL_main";
    }
}
