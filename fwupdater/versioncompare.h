#pragma once

#include <QString>

// Versions as "major.minor.patch"; each field counts modulo 256, a field that is no number as 0.
// 1 first higher, -1 lower, 0 equal (also when either text is not a version).
int CompareVersions(const QString& first, const QString& second, bool comparePatch);
// True when first >= second; false when either text is not a version.
bool IsVersionAtLeast(const QString& first, const QString& second, bool comparePatch);
