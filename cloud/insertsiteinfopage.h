#pragma once

#include <QWizardPage>

class QComboBox;
class QLineEdit;

// The site's data for review and completion; Next needs name, city, ZIP code and address.
class InsertSiteInfoPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit InsertSiteInfoPage(QWidget* parent = nullptr);
    int nextId() const override;
    // The standard clean-up of Back, but the site ID stays a new site ("0"), never an empty text.
    void cleanupPage() override;
};
