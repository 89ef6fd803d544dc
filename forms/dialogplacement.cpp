#include "dialogplacement.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

void DialogPlacement::place(QWidget* container, QWidget* panel)
{
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (container->layout()->indexOf(panel) < 0)
        container->layout()->addWidget(panel);
    container->show();
}
