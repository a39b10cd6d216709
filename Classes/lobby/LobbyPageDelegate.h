// What the page layer asks of the lobby that holds it.
#pragma once

class LobbyPageDelegate {
  public:
    virtual ~LobbyPageDelegate() = default;
    // Every machine is built: the lobby may uncover itself.
    virtual void showLobby() {}
    // A machine won a jackpot.
    virtual void playParticleAnim() {}
};
