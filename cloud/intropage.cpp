#include "cloud/intropage.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

IntroPage::IntroPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(QStringLiteral("<b>") + tr("Link Site To Norva Cloud") + QStringLiteral("</b>"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/images/watermark.png")));
    auto* label =
        new QLabel(tr("This wizard will help you to link the devices of this site to the Norva Cloud"));
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

int IntroPage::nextId() const
{
    return 1;
}
