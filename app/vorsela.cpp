#include "app/Startup.h"
#include "app/logic/CommandLine.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/RunningMark.h"

#include <QDir>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine command = parseCommandLine(arguments);
    if (!command.run) {
        platform::writeToConsole(command.output, command.exitCode != 0);
        return command.exitCode;
    }
    // The program's own folder (Program Files on Windows) and a folder the user may not
    // write never hold its files: there it works in the user's data folder, as --home does,
    // and says so.
    QString unfitFolder;
    if (!command.homeFolder && platform::unfitForTheProgramsFiles(QDir::currentPath()))
        unfitFolder = QDir::currentPath();
    if (command.homeFolder || !unfitFolder.isEmpty())
        QDir::setCurrent(platform::userDataFolder(QString::fromUtf8("Ворсела")));
    // The installer waits while any copy of the program runs.
    const platform::ProgramRunningMark running;
    // The options are the program's own; Qt sees only the program's name.
    int qtArgc = 1;
    return runProgram(qtArgc, argv, unfitFolder);
}
