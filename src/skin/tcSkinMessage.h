// tcSkinMessage: one message of a skin load kept as a record (how bad, where, about what, what), so a tool
// can print it the way compilers do and an editor can jump to the line; the diagnostic log keeps its
// long-standing wording through log_line.
#pragma once

#include <QString>

struct tcSkinMessage
{
    enum Severity
    {
        kWarning,
        kError
    };

    Severity severity = kWarning;
    QString file;     // the skin file, or the file it includes that the message is about
    long line = 0;    // line in file; 0 when the message has none
    QString object;   // the object or resource it is about; empty when none
    QString text;     // what is wrong, without severity and place: "The size 20000 is outside ..."
    QString log_line; // the diagnostic log's line; empty when the XML reader has written it already

    // "FILE:LINE: warning: TEXT" (or "error:"; "FILE: error: TEXT" without a line), naming the object
    // unless the text does.
    QString editor_line() const;

    // A message worded by skin_message: "WARNING: " or "ERROR: " before text gives the severity (none
    // is a warning); the log line names the line and the object as skin_message does.
    static tcSkinMessage placed(const char* text, const QString& file, long line, const QString& object);
};
