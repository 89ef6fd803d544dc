/*
 * Runs the template's bytes through a small state machine that tells quoted attribute values from
 * tags, comments and text, and replaces only the line feeds, carriage returns and tabs inside such
 * values.
 */
#include "linefeedguard.h"

QByteArray LineFeedGuard::filter(const QByteArray& piece)
{
    QByteArray out;
    out.reserve(piece.size() + piece.size() / 64);
    for (const char c : piece)
        take(c, out);
    return out;
}

void LineFeedGuard::take(char c, QByteArray& out)
{
    switch (m_state) {
    case State::Text:
        if (c == '<')
            m_state = State::Open;
        break;
    case State::Open:
    case State::OpenBang:
    case State::OpenDash: {
        const char expected = m_state == State::Open ? '!' : '-';
        if (c == expected) {
            m_state = m_state == State::Open       ? State::OpenBang
                      : m_state == State::OpenBang ? State::OpenDash
                                                   : State::Comment;
            m_dashes = 0;
            break;
        }
        // Not "<!--": a tag, which this character already belongs to.
        m_state = State::Tag;
        // Handled again as part of the tag, so the ">" of "<>" closes it and a quote opens a
        // value. That call also appends the character, hence the return.
        take(c, out);
        return;
    }
    case State::Comment:
        // Only a "-->" after the opening "<!--" ends it.
        if (c == '>' && m_dashes >= 2)
            m_state = State::Text;
        // Counted after the test above and from 0 at the opening, so the dashes of "<!--" do not
        // help to end it: "<!-->" is still open.
        m_dashes = c == '-' ? m_dashes + 1 : 0;
        break;
    case State::Tag:
        if (c == '"' || c == '\'') {
            m_quote = c;
            m_state = State::Quoted;
        } else if (c == '>') {
            m_state = State::Text;
        }
        break;
    case State::Quoted:
        if (c == m_quote) {
            m_state = State::Tag;
        } else if (c == '\n') {
            out.append("&#10;");
            return;
        } else if (c == '\r') {
            out.append("&#13;");
            return;
        } else if (c == '\t') {
            out.append("&#9;");
            return;
        }
        break;
    }
    out.append(c);
}
