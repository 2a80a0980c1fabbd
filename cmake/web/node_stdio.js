// Standard output and error of a program under node. The program writes them
// with fs.writeSync. Node makes a pipe non-blocking once anything touches
// process.stdout or process.stderr (a warning, console.log), and the flag is
// the pipe's: with 2>&1, stdout too. A write that does not fit then fails
// with EAGAIN, and the rest of the output is lost while the program still
// exits with its own status. Blocking pipes make the writes wait instead.
for (const stream of [process.stdout, process.stderr]) {
  if (stream._handle && stream._handle.setBlocking) stream._handle.setBlocking(true);
}
