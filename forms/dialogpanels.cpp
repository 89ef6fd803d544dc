#include "dialogpanels.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace DialogPanels {

void place(QWidget* container, QWidget* panel)
{
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (container->layout()->indexOf(panel) < 0)
        container->layout()->addWidget(panel);
    container->show();
}

} // namespace DialogPanels
