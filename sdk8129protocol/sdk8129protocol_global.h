#pragma once

#include <QtGlobal>

// SDK8129PROTOCOL_STATIC: the sanitizer build links the sources statically into its tests.
#if defined(SDK8129PROTOCOL_STATIC)
#define SDK8129PROTOCOL_EXPORT
#elif defined(SDK8129PROTOCOL_LIBRARY)
#define SDK8129PROTOCOL_EXPORT Q_DECL_EXPORT
#else
#define SDK8129PROTOCOL_EXPORT Q_DECL_IMPORT
#endif
