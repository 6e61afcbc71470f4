# Writes a UTF-8 text as Notepad before Windows 10 1903 (and Wine's) needs it: with a byte-order
# mark (without one it reads the code page) and CR LF line ends (it shows LF ends as one line).
#   cmake -DINPUT=text.txt -DOUTPUT=windows.txt -P WindowsText.cmake
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUTPUT}" "${bom}${text}")
