// A second desk for the register's tests: it writes COUNT lines, one transaction each, into
// the register named by its arguments, and exits with 0 when every line was written. With
// "read" it opens a register file, prints whether it is read-only and how many lines it
// has, then tries to write a line and prints the answer. With "search" it prints the running
// numbers of the server register's lines that hold TEXT, one a line.
//   register_writer sqlite FILE COUNT TAG
//   register_writer postgres HOST PORT DATABASE USER COUNT TAG
//   register_writer read FILE
//   register_writer search HOST PORT DATABASE USER TEXT

#include "RegisterSamples.h"

#include "register/CertificateRegister.h"
#include "register/RegisterError.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QStringLiteral("read") && args.size() == 3) {
        try {
            CertificateRegister reg(RegisterLocation::sqliteFile(args[2]));
            std::printf("%s %d\n", reg.readOnly() ? "read-only" : "writable",
                static_cast<int>(reg.search({}).size()));
            reg.record({sampleEntry(QStringLiteral("Петров"), QStringLiteral("АБ"))});
            std::printf("written\n");
        } catch (const RegisterError& error) {
            std::printf("%s\n", error.what());
        }
        return 0;
    }
    const QString mode = args.value(1);
    const bool search = mode == QStringLiteral("search");
    RegisterLocation location;
    int next = 2;
    if (mode == QStringLiteral("sqlite") && args.size() == 5) {
        location = RegisterLocation::sqliteFile(args[next++]);
    } else if ((mode == QStringLiteral("postgres") && args.size() == 8)
        || (search && args.size() == 7)) {
        location = RegisterLocation::server(args[2], args[3].toInt(), args[4], args[5]);
        next = 6;
    } else {
        return 2;
    }
    if (search) {
        try {
            for (const RegisterLine& line :
                CertificateRegister(location).search({args[next], {}, {}}))
                std::printf("%lld\n", static_cast<long long>(line.number));
        } catch (const RegisterError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        return 0;
    }
    const int count = args[next++].toInt();
    const QString tag = args[next];
    try {
        CertificateRegister reg(location, 30000);
        for (int i = 1; i <= count; ++i)
            reg.record({sampleEntry(QStringLiteral("%1 %2").arg(tag).arg(i), tag)});
    } catch (const RegisterError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
