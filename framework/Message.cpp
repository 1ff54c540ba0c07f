/*
 * Formats a message as three lines of text; an absent body and one holding nothing both print
 * null.
 */
#include "framework/Message.h"

namespace Framework {

std::string Message::ToString() const {
    return "Notification Name: " + m_name + "\nBody:" + (m_body ? m_body->ToString() : std::string("null")) +
           "\nType:" + (m_type ? *m_type : std::string("null"));
}

}  // namespace Framework
