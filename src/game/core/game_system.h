// The base of the game's systems, created and owned by the game root.
#pragma once

class GameFacade;

class IGameSystem {
public:
    virtual ~IGameSystem() = default;
    IGameSystem(const IGameSystem&) = delete;
    IGameSystem& operator=(const IGameSystem&) = delete;

    // Stores the game root; subclasses call it first.
    virtual void Init();
    // Called once per frame by the root.
    virtual void Update() {}
    virtual void Release() {}

protected:
    IGameSystem() = default;
    GameFacade* mGameFacade = nullptr;  // the root, which owns this system
};
