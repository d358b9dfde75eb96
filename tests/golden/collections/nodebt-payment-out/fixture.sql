-- No "OP" counter yet (it starts at 1), and payment order 1 is already stored.
UPDATE CODCL SET CODCLF = '21.A.' || IDCOD, CODCLJ = '21.B.' || IDCOD;
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CURENT, TOTAL, TIP)
  VALUES (3, -1, -1, '', 1, '2026-02-01', 'Paza', -15, -15, 'O');
