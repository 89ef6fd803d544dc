#pragma once

#include <QLatin1String>

// A compile-time QLatin1String of a string literal. The one-argument constructor measures the text
// with strlen, which clang does not evaluate in a constant expression; the literal's size does.
template <int N>
constexpr QLatin1String Latin1Text(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}
