#pragma once

#include "actioneditorbase.h"
#include "devicemodel/packedlittleendian.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// Types 7 and 15: a SIP call placed by the device's SIP client, to a SIP ID or straight to an
// address and port. The twins share the description, the video flag and the client; they differ
// in their first entry.
class SipCallActionEditor : public ActionEditorBase
{
    Q_OBJECT

public:
    // The fields both layouts carry, in one copy of the record.
    struct Common
    {
        const packed_quint16_le* type;
        char* description; // 128 bytes
        unsigned char* clientToUseId;
        unsigned char* enableVideo;
    };

public slots:
    // Checks both entries and stores them when both are valid.
    void OnTextBoxParameterChanged(QString);
    void OnCheckBoxParameter_Changed(bool);

protected:
    SipCallActionEditor(QWidget* parent, const char* changeDebugLine);
    // After setupUi.
    void bindForm(QLineEdit* first, QLabel* firstWarning, QLineEdit* description, QLabel* descriptionWarning,
                  QCheckBox* video);
    void loadRecords(const Common& edited, const Common& device, const QString& firstText);

    // The first entry: is the text valid (the parsed value is kept for storeFirst), store it, and
    // does the stored value differ from the device's.
    virtual bool checkFirst(const QString& text) = 0;
    virtual void storeFirst() = 0;
    virtual bool firstDiffers() const = 0;

private:
    void CheckParametersChanged();

    const char* m_changeDebugLine;
    QLineEdit* m_first = nullptr;
    QLabel* m_firstWarning = nullptr;
    QLineEdit* m_description = nullptr;
    QLabel* m_descriptionWarning = nullptr;
    QCheckBox* m_video = nullptr;
    Common m_edited{};
    Common m_device{};
    bool m_invalid = false;
};
