#pragma once

#include "sitedossier/sitedossier_global.h"

#include <QByteArray>

// A parser normalises line feeds, carriage returns and tabs in attribute values to spaces; the
// template's values carry them on purpose (two-line captions), so they become character
// references before the parser sees them. Comments pass unchanged. The template arrives in
// pieces of any size: what a piece leaves open (a quote, a comment, "<!-") carries over to the
// next one.
class SITEDOSSIER_EXPORT LineFeedGuard
{
public:
    QByteArray filter(const QByteArray& piece);

private:
    // Text; "<", "<!", "<!-" (a comment or a tag); comment; tag; quoted attribute value.
    enum class State { Text, Open, OpenBang, OpenDash, Comment, Tag, Quoted };

    void take(char c, QByteArray& out);

    State m_state = State::Text;
    char m_quote = 0;
    int m_dashes = 0; // dashes just seen in a comment
};
