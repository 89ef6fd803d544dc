#pragma once

#include "simmodels.h"

#include <QByteArray>

// The settings a device holds when it leaves the factory, written into a new simulated image of its
// model through the model's own image classes: every field the option dialogs show holds a value
// they offer (a choice of their lists, a port, a name that is not blank), so a device is editable
// as it comes. Where the documents name a value (a placeholder code, a form's own default, the
// "Defaults" of a page) it is that one; elsewhere the first choice the dialog lists.
namespace SimFactorySettings {

// Writes the model's factory settings into `image` (of the model's size); the common header is
// the caller's.
void apply(const SimModel& model, QByteArray* image);

} // namespace SimFactorySettings
