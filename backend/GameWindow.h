#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace backend {

// The program's window with its OpenGL 3.3 core context: resizable, high-DPI aware. Owns SDL's
// video subsystem for its lifetime.
class GameWindow {
public:
    // Throws std::runtime_error naming what SDL or the driver refused.
    GameWindow(const std::string& title, glm::ivec2 sizePoints, bool vsync);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The drawable area in pixels (larger than the size in points on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // The window's size in points, the unit of SDL's mouse events.
    glm::ivec2 SizePoints() const;
    void ToggleFullScreen();
    void Swap();
    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace backend
