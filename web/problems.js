// Every error the page meets, kept in `list` for a test to read: uncaught ones, rejected
// promises, and the lines the game writes as errors. Returns the writer of those lines.
export function recordProblems(list) {
  window.addEventListener('error', e => list.push(String(e.message)));
  window.addEventListener('unhandledrejection', e => list.push(String(e.reason)));
  return line => {
    list.push(String(line));
    console.error(line);
  };
}
