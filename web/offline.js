// The service worker (sw.js) keeps every file of the game once it has installed, so
// that the next visit plays without a network. It is registered once the menu is
// complete, so that it never competes with the first screen for the network.

// Resolves true once a worker holding every file is active, false when there can be none.
export function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve(false);
  return navigator.serviceWorker.register('sw.js').then(registration => {
    const worker = registration.installing || registration.waiting || registration.active;
    return new Promise(resolve => {
      const settle = () => {
        if (worker.state === 'activated') resolve(true);
        else if (worker.state === 'redundant') resolve(!!registration.active);
      };
      worker.addEventListener('statechange', settle);
      settle();
    });
  }).catch(error => {
    console.warn('the game will not be kept for offline play:', error);
    return false;
  });
}
