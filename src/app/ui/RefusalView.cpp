/*
 * Routes a service refusal to the balloon on the named field, focusing that field, when a child
 * with that object name exists under the window; otherwise it shows a message window with only OK.
 */
#include "app/ui/RefusalView.h"

#include "app/ui/Interaction.h"

#include <QWidget>

namespace valdora::ui {

void showRefusal(const Refusal &refusal, QWidget *window, int kind)
{
    QWidget *field = window && !refusal.field.isEmpty() ? window->findChild<QWidget *>(refusal.field) : nullptr;
    if (field) {
        problem(refusal.text, field);
        field->setFocus();
        return;
    }
    message(refusal.title, refusal.text, Ok, kind);
}

} // namespace valdora::ui
