// The page's comings and goings: behind another tab, the tablet asleep, the browser sent
// to the background, the page frozen or kept in the browser's history. `hide` runs once
// as the page goes and `show` once as it is in front again; a page woken from a freeze
// while still hidden stays away until it is shown.
export function watchLifecycle({ hide, show }) {
  let away = false;
  const goAway = () => {
    if (away) return;
    away = true;
    hide();
  };
  const comeBack = () => {
    if (!away || document.hidden) return;
    away = false;
    show();
  };
  document.addEventListener('visibilitychange', () => (document.hidden ? goAway() : comeBack()));
  window.addEventListener('pagehide', goAway);
  document.addEventListener('freeze', goAway);
  document.addEventListener('resume', comeBack);
  window.addEventListener('pageshow', comeBack);
  if (document.hidden) goAway();
}
