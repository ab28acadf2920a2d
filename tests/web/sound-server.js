// A sound server that hears everything and plays nothing, for a browser on a machine
// without a sound card: Firefox keeps every AudioContext suspended when it has no output
// device, so a page could never be heard. PulseAudio with a null sink, on a socket of its
// own in a folder of its own; resolves to { env, stop }, env being what the browser
// needs to find it. Left behind by a test that died, it goes by itself two minutes after
// its last client.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = ms => new Promise(done => setTimeout(done, ms));

export async function startSilentSoundServer(timeout = 10000) {
  const folder = mkdtempSync(join(tmpdir(), 'chitayka-pulse-'));
  const socket = join(folder, 'native');
  const server = spawn('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=120', '--use-pid-file=no', '--disable-shm=yes', '--log-target=stderr',
    '--load=module-null-sink sink_name=silence',
    `--load=module-native-protocol-unix auth-anonymous=1 socket=${socket}`,
  ], { env: { ...process.env, HOME: folder, PULSE_RUNTIME_PATH: join(folder, 'run') }, stdio: 'ignore' });
  const exited = new Promise(done => server.once('exit', done));
  let failure = null;
  server.once('error', e => { failure = e; });
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) {
      server.kill();
      await exited;
    }
    rmSync(folder, { recursive: true, force: true });
  };
  const until = Date.now() + timeout;
  while (!existsSync(socket)) {
    if (failure || server.exitCode !== null || Date.now() > until) {
      await stop();
      throw new Error(`the silent sound server did not start${failure ? `: ${failure.message}` : ''}; ` +
                      'tools/deps.sh web installs pulseaudio');
    }
    await sleep(50);
  }
  return { env: { PULSE_SERVER: `unix:${socket}` }, stop };
}
