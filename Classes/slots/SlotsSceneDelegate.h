// How a machine talks to the page that hosts it (the lobby's page layer).
#pragma once

class SlotsSceneDelegate {
  public:
    virtual ~SlotsSceneDelegate() = default;

    // Celebration after a jackpot win.
    virtual void playParticleAnim() = 0;
    // Show the previous / next machine.
    virtual void prePage() = 0;
    virtual void nextPage() = 0;
};
