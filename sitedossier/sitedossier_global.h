#pragma once

#include <QtGlobal>

#if defined(SITEDOSSIER_LIBRARY)
#define SITEDOSSIER_EXPORT Q_DECL_EXPORT
#else
#define SITEDOSSIER_EXPORT Q_DECL_IMPORT
#endif
