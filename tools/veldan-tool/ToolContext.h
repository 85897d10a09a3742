#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/KeySet.h"

namespace veldan::tool {

// What every command receives: its own arguments and the key set (embedded, or --keys FILE).
struct ToolContext {
    QStringList args;
    std::function<KeySet()> keys;  // loaded on first use: commands without secrets never touch them
};

// A command's usage line and description for --help; Run returns the exit status.
struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    std::function<int(const ToolContext&)> run;
};

// Wrong use of a command: reported with the command's usage, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const std::vector<Command>& Commands();

// Option helpers: take "--name VALUE" out of args (returns the fallback when absent).
QString TakeOption(QStringList& args, const QString& name, const QString& fallback = {});
bool TakeFlag(QStringList& args, const QString& name);
void Print(const QByteArray& text);  // stdout, as it is

}  // namespace veldan::tool
