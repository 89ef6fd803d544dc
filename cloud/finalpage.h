#pragma once

#include <QWizardPage>

// Last page of the cloud link wizard: Finish starts the link.
class FinalPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit FinalPage(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override;
};
