#pragma once

#include <QWizardPage>

// First page of the cloud link wizard: what the wizard does.
class IntroPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit IntroPage(QWidget* parent = nullptr);
    int nextId() const override;
};
