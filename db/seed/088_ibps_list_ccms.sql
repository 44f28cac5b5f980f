-- ibpsList rows of the CCMS message types.
-- One row per type the windows compose, the receipts answer with or the stores keep. 大小额类型 1 gives a
-- message the large-value work date (大额工作日), any other value the bulk one;
-- 回执code is the receipt shown beside a stored message; 执行权限 1 lists a
-- type among received messages, 2 among received and sent ones; 小额循环字段
-- names the element a batch message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('314', 'ccms.314.001.01', '业务查询报文', 2, '990', 1, null),
  ('315', 'ccms.315.001.01', '业务查复报文', 2, '990', 1, null),
  ('900', 'ccms.900.001.02', '通用处理确认报文', 0, '', 1, null),
  ('990', 'ccms.990.001.02', '通信级确认报文', 0, '', 1, null);
