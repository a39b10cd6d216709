// CollectDailyBonusDialog: the daily bonus summary, the total won and tomorrow's number of picks.
// Its close button dismisses it and has the daily-bonus dialog collect the bonus.
#pragma once

#include "dialogs/Dialog.h"
#include "engine/base/RefPtr.h"

class TotalDailyBonusDialog;

class CollectDailyBonusDialog : public Dialog {
  public:
    static CollectDailyBonusDialog* create(TotalDailyBonusDialog* parent, long long total);
    using Dialog::init;
    bool init(TotalDailyBonusDialog* parent, long long total);

    // Once: dismiss, then the parent collects.
    void closeAction();

  private:
    // Retained: the summary's close must still reach the game beneath it.
    engine::RefPtr<TotalDailyBonusDialog> m_parent;
    bool m_closed = false;
};
