// The shared scenario (scenario.js) in each browser engine: Chromium, Firefox ESR and
// WebKitGTK. Runs against build/web (./web.sh or test.sh builds it), under a display for
// WebKitGTK (xvfb-run). CHITAYKA_ENGINES=firefox,webkit picks some of them.
import { playScenario } from './scenario.js';

const chosen = (process.env.CHITAYKA_ENGINES || 'chromium,firefox,webkit').split(',').filter(Boolean);
for (const name of chosen) playScenario(name);
