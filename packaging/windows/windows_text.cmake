# A text file as Notepad opens it on any Windows, Chinese or not: UTF-8 with a byte order mark,
# lines ending in CR LF.
#   cmake -DIN=source.txt -DOUT=target.txt -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUT}" "${bom}${text}")
