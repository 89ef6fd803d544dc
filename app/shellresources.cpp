#include "shellresources.h"

#include <QtGlobal>

#include <mutex>

// Outside any namespace: the macro declares the resource's registration function.
static void registerResources()
{
    Q_INIT_RESOURCE(lumaq_images);
}

void initShellResources()
{
    static std::once_flag once;
    std::call_once(once, registerResources);
}
