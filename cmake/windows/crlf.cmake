# cmake -DFROM=FILE -DTO=FILE -P crlf.cmake: copies a text file with its lines
# ended by CR LF.
file(READ ${FROM} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
