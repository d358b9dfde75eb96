#pragma once
// Shows what a service refused: the problem balloon on the field it names (looked
// up by object name under `window`), or the message window.

#include "app/core/Refusal.h"

class QWidget;

namespace valdora::ui {

void showRefusal(const Refusal &refusal, QWidget *window = nullptr, int kind = 1 /* Error */);

} // namespace valdora::ui
