# cmake -DFROM=FILE -DTO=FILE -P crlf.cmake: copies a text file with its lines
# ended by CR LF. A text with characters beyond ASCII gets the UTF-8 byte
# order mark in front: without it, Notepad before Windows 10 reads UTF-8 as
# the local code page.
file(READ ${FROM} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(READ ${FROM} bytes HEX)
if(bytes MATCHES "^(..)*[89a-f]")
    string(ASCII 239 187 191 bom)
    string(PREPEND text "${bom}")
endif()
file(WRITE ${TO} "${text}")
