#pragma once

#include <QString>

// "Сбросить настройки": deletes the settings file, except that the register's location is not
// a setting of this desk's form: a desk on the school's shared register stays on it (the
// section "Журнал" is written back into a new file). Returns what the operator is told: the
// file deleted, with the register's location kept when there was one, or why the file could
// not be deleted (then nothing is changed).
QString resetSettingsKeepingRegister();
