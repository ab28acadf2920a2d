// When a file the page asked for (or preloaded from its <link>s) has come whole, as the
// browser's resource timing tells it: the page can then let the next files have the
// connection, instead of sharing a slow one with what the first frame waits for.

// Resolves once a resource whose address matches `pattern` has been fetched.
export function fetched(pattern) {
  return new Promise(resolve => {
    const observer = new PerformanceObserver(list => {
      if (!list.getEntries().some(entry => pattern.test(entry.name))) return;
      observer.disconnect();
      resolve();
    });
    observer.observe({ type: 'resource', buffered: true });
  });
}
