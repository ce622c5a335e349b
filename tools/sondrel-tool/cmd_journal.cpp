// sondrel-tool journal: lists or exports a console's change journal, read-only, also while the console runs
// and records (each query is one short read transaction; the console's writer never waits for it).
#include "tcToolCommands.h"

#include "core/tcAppFolders.h"
#include "journal/tcJournalDb.h"
#include "journal/tcJournalFormat.h"
#include "journal/tcJournalReader.h"

#include <QDir>

#include <cstdio>

namespace {
const char* const kUsage =
    "usage: sondrel-tool journal list|export [-data NAME] [--device NAME] [--processor A-H]\n"
    "                    [--since TIME] [--until TIME] [--limit N] [--json|--csv]\n";

const char* const kHelp =
    "Reads the change journal \"Sondrel_journal.db\" of the console's data folder (documents folder /\n"
    "\"Melkar\" / \"sondrel\", or the -data NAME the console is started with), newest first, with the\n"
    "changes of a preset take or a tweak knob under their entry.\n\n"
    "list     a line per entry (the newest 200 unless --limit says otherwise; 0 is all)\n"
    "export   every entry as CSV (the default) or JSON, for a spreadsheet or a script\n"
    "--processor  A to H, or \"global\"\n"
    "TIME     ISO 8601, UTC unless it carries an offset: 2026-12-15, 2026-12-15T09:30, 2026-12-15 "
    "09:30:00+01:00\n"
    "Exit codes: 0 done, 1 the journal cannot be read, 2 bad arguments.\n";

// Output form: list starts at Text and export at Csv, and a --json or --csv flag overrides either
// one.
enum class Format
{
    Text,
    Csv,
    Json
};

// Prints the message with the detail appended and returns 2, the bad-arguments exit code, so a
// caller can return its result directly.
int fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "sondrel-tool journal: %s%s\n", what, detail.toLocal8Bit().constData());
    return 2;
}

// Parses the verb and options into a filter, resolves the journal path the console would use,
// reads the matching entries and each one's grouped changes, then writes them all in the chosen
// format. It returns 0 when done, 1 when the journal cannot be read and 2 for bad arguments.
int run(const std::vector<std::string>& raw)
{
    if (tool_wants_help(raw)) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    if (raw.empty() || (raw[0] != "list" && raw[0] != "export")) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const bool listing = raw[0] == "list";
    Format format = listing ? Format::Text : Format::Csv;
    QStringList data_args;
    tcJournalFilter filter;
    // list caps the output at the newest 200 entries unless --limit changes it; export starts at
    // 0, which means every entry.
    filter.limit = listing ? 200 : 0;
    for (size_t i = 1; i < raw.size(); ++i) {
        const std::string& option = raw[i];
        // The format flags take no value, so they are handled before the value check below. If
        // both are given, the last one wins.
        if (option == "--json" || option == "--csv") {
            format = option == "--json" ? Format::Json : Format::Csv;
            continue;
        }
        // Every other option takes a value; an option at the end with nothing after it is refused
        // instead of being read past the end.
        if (i + 1 >= raw.size())
            return fail("missing value after ", QString::fromStdString(option));
        const QString value = QString::fromLocal8Bit(raw[++i].c_str());
        if (option == "-data") {
            // -data is collected in the console's own argument form, so that data_folder_name
            // resolves it the same way the console does.
            data_args << QStringLiteral("-data") << value;
        } else if (option == "--device") {
            filter.device = value;
        } else if (option == "--processor") {
            filter.processor = journal_processor_of(value);
            if (filter.processor == tcJournalEntry::kNoProcessor)
                return fail("--processor takes A to H or global, not ", value);
        } else if (option == "--since" || option == "--until") {
            // A negative result marks text that could not be parsed as a time.
            const int64_t at = journal_parse_time(value);
            if (at < 0)
                return fail("not a time: ", value);
            (option == "--since" ? filter.since_ms : filter.until_ms) = at;
        } else if (option == "--limit") {
            bool ok = false;
            filter.limit = value.toInt(&ok);
            // A count that does not parse, or one below zero, is refused; 0 is accepted and means
            // no limit.
            if (!ok || filter.limit < 0)
                return fail("--limit takes a count, not ", value);
        } else {
            return fail("unknown option ", QString::fromStdString(option));
        }
    }
    const QString name = data_folder_name(data_args);
    // A non-empty text means the folder name is refused; the text is printed as the whole message,
    // with exit code 2.
    const QString refused = data_name_refusal(name);
    if (!refused.isEmpty())
        return fail("", refused);
    const QString path = QDir(data_folder_path(documents_folder(), name))
                             .absoluteFilePath(QString::fromLatin1(kJournalFileName));

    tcJournalReader reader;
    QString error;
    std::vector<tcJournalEntry> heads;
    // list is tried only after open succeeds. Either failure leaves its text in error and ends the
    // run with code 1.
    if (reader.open(path, error) != 0 || reader.list(filter, heads, error) != 0) {
        std::fprintf(stderr, "sondrel-tool journal: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::vector<tcJournalItem> items;
    items.reserve(heads.size());
    for (const tcJournalEntry& head : heads) {
        tcJournalItem item{head, {}};
        // A head whose group is 0 has no changes, so it gets no query. Any failure while loading
        // changes stops the run with code 1 before anything is written to stdout.
        if (head.group != 0 && reader.children(head.group, item.changes, error) != 0) {
            std::fprintf(stderr, "sondrel-tool journal: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        items.push_back(std::move(item));
    }
    const QByteArray out = format == Format::Json  ? journal_to_json(items)
                           : format == Format::Csv ? journal_to_csv(items)
                                                   : journal_to_text(items);
    // The whole result is written as one block of its exact byte count.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

tcToolCommand reg("journal", "list or export a console's change journal (read-only, also while it runs)",
                  run);
} // namespace
